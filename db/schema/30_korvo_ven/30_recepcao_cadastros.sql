-- What the receiving forms look up in the sales schema: entity types and relations,
-- carriers, return reasons, reception destinations, reception-consistency items of
-- transfers, export sale orders, and the columns of orders, loading lists and products
-- that the lookups read.
USE korvo_ven;

-- CODIGO_TIPO_ENTIDADE 1 supplier, 2 client, 3 producer.
CREATE TABLE tipo_entidade (
  id_tipo_entidade     NUMBER(10) PRIMARY KEY,
  codigo_tipo_entidade NUMBER(4) NOT NULL,
  descricao            VARCHAR2(60) NOT NULL
);

CREATE TABLE relacionamento_entidade (
  id_entidade      NUMBER(10) NOT NULL,
  id_tipo_entidade NUMBER(10) NOT NULL,
  PRIMARY KEY (id_entidade, id_tipo_entidade)
);

-- The entities as the searches see them.
CREATE VIEW v_entidade AS
  SELECT id_entidade, codigo_entidade, nome, ativa FROM korvo_ven.entidade;

-- A carrier is an entity of its own (ID_ENTIDADE), whose ATIVA says whether it works.
CREATE TABLE transportadora (
  sequencial_transportadora NUMBER(10) PRIMARY KEY,
  razao_social              VARCHAR2(100) NOT NULL,
  id_entidade               NUMBER(10)
);

CREATE TABLE motivo_devolucao_venda (
  codigo_motivo_devolucao_venda NUMBER(6) PRIMARY KEY,
  descricao                     VARCHAR2(100) NOT NULL
);

-- Where received raw material goes; ID_CAMARA set for a cold chamber; ATIVO 1 active.
CREATE TABLE destino_recepcao_produto (
  id_destino_recepcao_produto NUMBER(10) PRIMARY KEY,
  codigo_destino              NUMBER(6) NOT NULL,
  descricao                   VARCHAR2(100) NOT NULL,
  ativo                       NUMBER(1),
  id_camara                   NUMBER(10)
);
CREATE VIEW v_destino_recepcao_produto_mat AS
  SELECT id_destino_recepcao_produto, codigo_destino, descricao, ativo, id_camara
    FROM korvo_ven.destino_recepcao_produto;

-- Items of transfers received from another plant, by the loading list that carried them.
CREATE TABLE consistencia_item_recepcao (
  id_consistencia_item_recepcao NUMBER(10) PRIMARY KEY,
  sequencial_romaneio           NUMBER(10) NOT NULL,
  data_producao                 DATE,
  KEY (sequencial_romaneio)
);

-- Sale orders of exports; ID_DESTINO_ABATE is the destination country's entry of
-- KORVO_PEC.DESTINO_ABATE.
CREATE TABLE ordem_venda (
  id_ordem_venda                NUMBER(10) PRIMARY KEY,
  numero_referencia_frigorifico VARCHAR2(30),
  numero_referencia_cliente     VARCHAR2(30),
  descricao                     VARCHAR2(100),
  id_destino_abate              NUMBER(10)
);

-- Orders: MERCADO "E" for an export; the order number is unique within its company.
ALTER TABLE pedido
  ADD COLUMN IF NOT EXISTS data_emissao         DATE,
  ADD COLUMN IF NOT EXISTS codigo_representante NUMBER(10),
  ADD COLUMN IF NOT EXISTS mercado              VARCHAR2(1);
CREATE INDEX IF NOT EXISTS pedido_empresa_numero ON pedido (codigo_empresa, numero_pedido);

ALTER TABLE romaneio
  ADD COLUMN IF NOT EXISTS data_saida DATE;

-- Products classified CCO are the carcass bands of the traced items.
ALTER TABLE produto
  ADD COLUMN IF NOT EXISTS tipo_classificacao VARCHAR2(3);
