USE korvo_pcp;

-- Production batches: CODIGO_SIF is the inspection number of the producing company as
-- text; the prints stamp the document that covered the batch (TIPO_DOCUMENTO "C" for a
-- certificate, "G" for a guide, and its number).
CREATE TABLE lote_entrada (
  id_lote_entrada     NUMBER(10) PRIMARY KEY,
  id_item_pedido_lote NUMBER(10),
  codigo_sif          VARCHAR2(10),
  numero_lote         VARCHAR2(30),
  data_producao       DATE,
  data_validade       DATE,
  tipo_documento      VARCHAR2(1),
  numero_documento    NUMBER(10),
  KEY (id_item_pedido_lote)
);
