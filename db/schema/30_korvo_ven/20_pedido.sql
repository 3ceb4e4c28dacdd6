-- Products, loads, orders and their items and batches, outgoing invoice items and the
-- companies' print parameters: what the certificates and guides read.
USE korvo_ven;

-- COMESTIVEL: 1 edible; 0 or null not edible.
CREATE TABLE produto (
  sequencial_produto NUMBER(10) PRIMARY KEY,
  codigo_produto     VARCHAR2(20),
  descricao          VARCHAR2(120) NOT NULL,
  comestivel         NUMBER(1),
  natureza_volume    VARCHAR2(30)
);

-- A load: the vehicle, its trailer and the seal.
CREATE TABLE romaneio (
  sequencial_romaneio NUMBER(10) PRIMARY KEY,
  numero_romaneio     NUMBER(10),
  data_romaneio       DATE,
  placa_veiculo       VARCHAR2(10),
  placa_carreta       VARCHAR2(10),
  numero_lacre        VARCHAR2(30),
  hora_lacre          VARCHAR2(5)
);

CREATE TABLE pedido (
  sequencial_pedido      NUMBER(10) PRIMARY KEY,
  numero_pedido          NUMBER(10),
  codigo_empresa         NUMBER(4) NOT NULL,
  codigo_cliente         NUMBER(10),
  sequencial_romaneio    NUMBER(10),
  ordem_carregamento     NUMBER(4),
  estabelecimento_origem VARCHAR2(100),
  observacao_certificado VARCHAR2(4000),
  KEY (sequencial_romaneio)
);

CREATE TABLE item_pedido (
  sequencial_item_pedido NUMBER(10) PRIMARY KEY,
  sequencial_pedido      NUMBER(10) NOT NULL,
  sequencial_produto     NUMBER(10) NOT NULL,
  quantidade             NUMBER(12,2),
  peso                   NUMBER(14,3),
  KEY (sequencial_pedido, sequencial_produto)
);

-- The production batches an order item is served from (KORVO_PCP.LOTE_ENTRADA).
CREATE TABLE item_pedido_lote (
  id_item_pedido_lote    NUMBER(10) PRIMARY KEY,
  sequencial_item_pedido NUMBER(10) NOT NULL,
  quantidade             NUMBER(12,2),
  KEY (sequencial_item_pedido)
);

-- Items of the outgoing invoices (KORVO_MAT.NOTA_SAIDA).
CREATE TABLE item_saida_produto (
  sequencial_item_saida NUMBER(10) PRIMARY KEY,
  sequencial_nota_saida NUMBER(10) NOT NULL,
  sequencial_produto    NUMBER(10) NOT NULL,
  quantidade            NUMBER(12,2),
  peso                  NUMBER(14,3),
  KEY (sequencial_nota_saida)
);

-- Print parameters of a company: IMPRIME_DADOS_CERTIFICADO 1 prints its data on the
-- certificate.
CREATE TABLE parametros (
  codigo_empresa            NUMBER(4) PRIMARY KEY,
  imprime_dados_certificado NUMBER(1),
  soma_frete_nota           NUMBER(1)
);
