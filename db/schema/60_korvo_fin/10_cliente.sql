USE korvo_fin;

-- Customers as the certificates name them: consignee and destination city.
CREATE TABLE cliente (
  codigo_cliente NUMBER(10) PRIMARY KEY,
  razao_social   VARCHAR2(100) NOT NULL,
  cidade         VARCHAR2(60),
  uf             VARCHAR2(2)
);
