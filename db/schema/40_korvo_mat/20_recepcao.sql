-- What the receiving forms look up in the materials schema: warehouses, purchase orders,
-- suppliers and entry notes with their categories.
USE korvo_mat;

-- ATIVO 1 active; the view lists the active warehouses of each company.
CREATE TABLE almoxarifado (
  codigo_almoxarifado NUMBER(6) PRIMARY KEY,
  nome                VARCHAR2(100) NOT NULL,
  codigo_empresa      NUMBER(4) NOT NULL,
  ativo               NUMBER(1)
);
CREATE VIEW v_almoxarifado AS
  SELECT codigo_almoxarifado, nome, codigo_empresa
    FROM korvo_mat.almoxarifado WHERE NVL(ativo, 1) = 1;

-- A supplier is an entity (ID_ENTIDADE).
CREATE TABLE fornecedor (
  codigo_fornecedor NUMBER(10) PRIMARY KEY,
  razao_social      VARCHAR2(100) NOT NULL,
  id_entidade       NUMBER(10)
);

-- Purchase orders: APROVADO "S" approved, DATA_BAIXA set when settled. ROWID is the row's
-- own id, which the searches hand back (the statement adapter reads it as a column).
CREATE TABLE ordem_compra (
  rowid               BIGINT AUTO_INCREMENT INVISIBLE UNIQUE KEY,
  numero_ordem        VARCHAR2(20) NOT NULL,
  ano_ordem_compra    NUMBER(4) NOT NULL,
  numero_ordem_compra NUMBER(10) NOT NULL,
  data_emissao        DATE,
  aprovado            VARCHAR2(1),
  data_baixa          DATE,
  codigo_fornecedor   NUMBER(10),
  PRIMARY KEY (ano_ordem_compra, numero_ordem_compra)
);

-- ATUALIZA_ESTOQUE_ENTRADA "S": the notes of the category update the stock.
CREATE TABLE categoria_nota_entrada (
  sequencial_categoria_entrada NUMBER(10) PRIMARY KEY,
  descricao                    VARCHAR2(60),
  atualiza_estoque_entrada     VARCHAR2(1)
);

-- Entry notes, of a supplier or (returns) of a client.
CREATE TABLE nota_entrada (
  sequencial_nota_entrada      NUMBER(10) PRIMARY KEY,
  nota_entrada                 NUMBER(10) NOT NULL,
  serie                        VARCHAR2(3),
  sequencial_categoria_entrada NUMBER(10),
  codigo_fornecedor            NUMBER(10),
  codigo_cliente               NUMBER(10),
  data_entrada                 DATE,
  valor_total                  NUMBER(14,2),
  KEY (nota_entrada)
);
