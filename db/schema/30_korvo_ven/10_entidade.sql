USE korvo_ven;

-- Customers, suppliers and carriers: typed by code, stored by id; ATIVA 1 when active.
CREATE TABLE entidade (
  id_entidade     NUMBER(10) PRIMARY KEY,
  codigo_entidade NUMBER(10) NOT NULL UNIQUE,
  nome            VARCHAR2(100),
  ativa           NUMBER(1)
);
