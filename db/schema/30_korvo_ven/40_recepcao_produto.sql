-- Receptions of traced products of third parties and the error log of their spreadsheet
-- imports.
USE korvo_ven;

-- TIPO_RECEPCAO R traced product, E transfer, D return, M material, X export;
-- FORMA_ENTRADA L reader, B scale, M manual, P standard weight; TIPO_DOCUMENTO R loading
-- list, N entry note, P export order, O export sale order. DATA_ENCERRAMENTO set: closed.
-- IMPRESSO 1 until the reception's documents are printed (a new reception starts at 1).
-- ARQUIVO_RASTREADOS holds the last imported spreadsheet file.
CREATE TABLE recepcao_produto (
  id_recepcao_produto            NUMBER(10) PRIMARY KEY,
  codigo_empresa                 NUMBER(4) NOT NULL,
  id_entidade                    NUMBER(10),
  serie                          VARCHAR2(3),
  data_recepcao                  DATE,
  tipo_recepcao                  VARCHAR2(1),
  codigo_motivo_devolucao_venda  NUMBER(6),
  forma_entrada                  VARCHAR2(1),
  sequencial_pedido              NUMBER(10),
  ano_ordem_compra               NUMBER(4),
  numero_ordem_compra            NUMBER(10),
  numero_nota_entrada            NUMBER(10),
  sequencial_nota_entrada        NUMBER(10),
  data_encerramento              DATE,
  usuario_encerramento           VARCHAR2(60),
  data_desfaz_encerramento       DATE,
  usuario_desfaz_encerramento    VARCHAR2(60),
  hora_inicio                    DATE,
  usuario_inicio                 VARCHAR2(60),
  sequencial_transportadora      NUMBER(10),
  placa_veiculo                  VARCHAR2(10),
  numero_romaneio                NUMBER(10),
  tipo_documento                 VARCHAR2(1),
  observacao                     VARCHAR2(2000),
  sequencial_pedido_exportacao   NUMBER(10),
  codigo_almoxarifado            NUMBER(6),
  id_destino_recepcao_produto    NUMBER(10),
  id_ordem_venda                 NUMBER(10),
  sequencial_pedido_export_local NUMBER(10),
  id_destino_abate               NUMBER(10),
  impresso                       NUMBER(1) DEFAULT 1,
  arquivo_rastreados             LONGBLOB,
  usuario_importacao_rastreados  VARCHAR2(60),
  data_importacao_rastreados     DATE,
  KEY (codigo_empresa, tipo_recepcao)
);

-- One row per failed spreadsheet row of the reception's last import; SEQUENCIA is the
-- row's slaughter sequence, empty when the row had none.
CREATE TABLE recepcao_produto_log_erro (
  id_recepcao_produto_log_erro NUMBER(10) PRIMARY KEY,
  id_recepcao_produto          NUMBER(10) NOT NULL,
  motivo                       VARCHAR2(4000),
  sequencia                    NUMBER(10),
  CONSTRAINT fk_log_erro_recepcao FOREIGN KEY (id_recepcao_produto)
    REFERENCES recepcao_produto (id_recepcao_produto) ON DELETE CASCADE
);

CREATE SEQUENCE sq_recepcao_produto_log_erro START WITH 1 INCREMENT BY 1 NOCACHE;
