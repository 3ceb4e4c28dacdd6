-- A demo shipment for the certificates and guides: load 1 with two orders of company 1
-- for two customers in two cities, edible products with production batches.
UPDATE korvo_fis.empresa
   SET sif = 1234, cidade = 'GOIANIA', uf = 'GO', nome_fantasia = 'SERRA AZUL', marca = 'SERRA AZUL'
 WHERE codigo_empresa = 1;
INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social, sif, cidade, uf, nome_fantasia, marca)
VALUES (2, 'FRIGORIFICO VESTRAGO S/A', 2001, 'ANAPOLIS', 'GO', 'VESTRAGO', 'VESTRAGO');

INSERT INTO korvo_ven.parametros (codigo_empresa, imprime_dados_certificado, soma_frete_nota) VALUES (1, 1, 0);
INSERT INTO korvo_ven.parametros (codigo_empresa, imprime_dados_certificado, soma_frete_nota) VALUES (2, 0, 0);

INSERT INTO korvo_fin.cliente (codigo_cliente, razao_social, cidade, uf) VALUES (501, 'SUPERMERCADO BOA COMPRA LTDA', 'BRASILIA', 'DF');
INSERT INTO korvo_fin.cliente (codigo_cliente, razao_social, cidade, uf) VALUES (502, 'ACOUGUE CENTRAL ME', 'UBERLANDIA', 'MG');

INSERT INTO korvo_ven.produto (sequencial_produto, codigo_produto, descricao, comestivel, natureza_volume) VALUES
  (10, '1010', 'CARNE BOVINA DESOSSADA CONGELADA - ACEM', 1, 'CAIXAS'),
  (11, '1011', 'CARNE BOVINA DESOSSADA CONGELADA - CONTRAFILE', 1, 'CAIXAS'),
  (12, '1012', 'CARNE BOVINA DESOSSADA RESFRIADA - PICANHA', 1, 'CAIXAS'),
  (13, '1013', 'MIUDOS BOVINOS CONGELADOS - FIGADO', 1, 'CAIXAS'),
  (14, '1014', 'CARNE BOVINA COM OSSO RESFRIADA - COSTELA', 1, 'PECAS'),
  (20, '2020', 'SEBO BOVINO INDUSTRIAL', 0, 'SACOS');

INSERT INTO korvo_ven.romaneio (sequencial_romaneio, numero_romaneio, data_romaneio, placa_veiculo, placa_carreta, numero_lacre, hora_lacre)
VALUES (1, 77, DATE '2026-12-14', 'KGB1A23', 'KGC4D56', '0012345', '17:30');

INSERT INTO korvo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento, estabelecimento_origem, observacao_certificado)
VALUES (1001, 5001, 1, 501, 1, 1, NULL, 'PRODUTO MANTIDO SOB TEMPERATURA DE -18 GRAUS. TRANSPORTE EM VEICULO FRIGORIFICADO LACRADO.');
INSERT INTO korvo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento, estabelecimento_origem, observacao_certificado)
VALUES (1002, 5002, 1, 502, 1, 2, NULL, 'ENTREGA NO PERIODO DA MANHA.');

INSERT INTO korvo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, peso) VALUES
  (100101, 1001, 10, 120, 2412.5), (100102, 1001, 11, 80, 1608.25), (100103, 1001, 12, 45, 903.4),
  (100104, 1001, 13, 30, 601.75), (100201, 1002, 10, 40, 804.1), (100202, 1002, 14, 25, 1250);

INSERT INTO korvo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, quantidade) VALUES
  (1, 100101, 70), (2, 100101, 50), (3, 100102, 80), (4, 100103, 45), (5, 100104, 30), (6, 100201, 40), (7, 100202, 25);

INSERT INTO korvo_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, numero_lote, data_producao, data_validade) VALUES
  (1, 1, '1234', 'L2026-1201', DATE '2026-12-01', DATE '2027-12-01'),
  (2, 2, '1234', 'L2026-1202', DATE '2026-12-02', DATE '2027-12-02'),
  (3, 3, '1234', 'L2026-1203', DATE '2026-12-03', DATE '2027-12-03'),
  (4, 4, '1234', 'L2026-1205', DATE '2026-12-05', DATE '2027-01-05'),
  (5, 5, '1234', 'L2026-1206', DATE '2026-12-06', DATE '2027-06-06'),
  (6, 6, '1234', 'L2026-1207', DATE '2026-12-07', DATE '2027-12-07'),
  (7, 7, '2001', 'V2026-1208', DATE '2026-12-08', DATE '2027-01-08');

INSERT INTO korvo_mat.nota_saida (sequencial_nota_saida, numero_nota, serie, codigo_empresa, sequencial_pedido, data_emissao, situacao) VALUES
  (9001, 34561, '1', 1, 1001, DATE '2026-12-14', 'G'),
  (9002, 34562, '1', 1, 1002, DATE '2026-12-14', 'I');

INSERT INTO korvo_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, sequencial_produto, quantidade, peso) VALUES
  (1, 9001, 10, 120, 2412.5), (2, 9001, 11, 80, 1608.25), (3, 9001, 12, 45, 903.4), (4, 9001, 13, 30, 601.75),
  (5, 9002, 10, 40, 804.1), (6, 9002, 14, 25, 1250);
