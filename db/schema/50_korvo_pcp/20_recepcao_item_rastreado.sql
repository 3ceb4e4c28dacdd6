-- Traced items of a reception: one carcass band each. ORIGEM "M" typed, "I" imported from
-- a spreadsheet. An item belongs to a stored reception and goes with it.
USE korvo_pcp;

CREATE TABLE recepcao_item_rastreado (
  id_recepcao_item_rastreado NUMBER(10) PRIMARY KEY,
  id_recepcao_produto        NUMBER(10) NOT NULL,
  sif                        NUMBER(6),
  data_abate                 DATE,
  sequencia_abate            NUMBER(10),
  id_especie                 NUMBER(10),
  sexo                       VARCHAR2(1),
  id_idade                   NUMBER(10),
  resultado_classificacao    VARCHAR2(20),
  maturacao_sanitaria        NUMBER(10,2),
  sequencial_produto         NUMBER(10),
  dia                        VARCHAR2(30),
  banda                      NUMBER(1),
  id_raca                    NUMBER(10),
  motivo_desclassificacao    VARCHAR2(10),
  valor_ph                   NUMBER(6,2),
  origem                     VARCHAR2(1),
  lote                       VARCHAR2(30),
  KEY (id_recepcao_produto, sequencia_abate),
  CONSTRAINT fk_item_rastreado_recepcao FOREIGN KEY (id_recepcao_produto)
    REFERENCES korvo_ven.recepcao_produto (id_recepcao_produto) ON DELETE CASCADE
);

CREATE SEQUENCE sq_recepcao_item_rastreado START WITH 1 INCREMENT BY 1 NOCACHE;
