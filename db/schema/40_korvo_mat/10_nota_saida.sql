USE korvo_mat;

-- Outgoing invoices; SITUACAO "G" and "I" are the ones that certificates cover.
CREATE TABLE nota_saida (
  sequencial_nota_saida NUMBER(10) PRIMARY KEY,
  numero_nota           NUMBER(10) NOT NULL,
  serie                 VARCHAR2(3),
  codigo_empresa        NUMBER(4) NOT NULL,
  sequencial_pedido     NUMBER(10),
  data_emissao          DATE,
  situacao              VARCHAR2(1),
  KEY (sequencial_pedido)
);
