-- Receiving of traced products: suppliers and producers, carriers, warehouses, origins,
-- the livestock tables, carcass-band products, purchase orders, entry notes, loading
-- lists, export orders, and three receptions of company 1 (two open, one closed) with
-- typed items.
INSERT INTO korvo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES
  (1, 1, 'FORNECEDOR'), (2, 2, 'CLIENTE'), (3, 3, 'PRODUTOR RURAL');

INSERT INTO korvo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES
  (101, 7001, 'FRIGORIFICO BOI DOURADO LTDA', 1),
  (102, 7002, 'ABATEDOURO SANTA LUZIA S/A', 1),
  (103, 7003, 'CARNES RIO VERDE LTDA (INATIVA)', 0),
  (104, 7004, 'JOAO PEREIRA DA SILVA', 1),
  (201, 8001, 'TRANSPORTES RAPIDO CERRADO LTDA', 1),
  (202, 8002, 'TRANSLOG FRIOS LTDA (INATIVA)', 0);
INSERT INTO korvo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES
  (101, 1), (102, 1), (103, 1), (104, 3), (104, 1), (201, 1), (202, 1);

INSERT INTO korvo_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES
  (31, 'TRANSPORTES RAPIDO CERRADO LTDA', 201),
  (32, 'TRANSLOG FRIOS LTDA', 202);

INSERT INTO korvo_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao) VALUES
  (1, 'AVARIA NO TRANSPORTE'), (2, 'TEMPERATURA FORA DO PADRAO');

INSERT INTO korvo_ven.destino_recepcao_produto (id_destino_recepcao_produto, codigo_destino, descricao, ativo, id_camara) VALUES
  (41, 1, 'DESOSSA', 1, NULL),
  (42, 2, 'CAMARA DE MATURACAO', 1, 5),
  (43, 3, 'GRAXARIA (INATIVO)', 0, NULL);

INSERT INTO korvo_ven.produto (sequencial_produto, codigo_produto, descricao, comestivel, natureza_volume, tipo_classificacao) VALUES
  (301, 'MC01', 'MEIA CARCACA BOVINA MACHO', 1, 'PECAS', 'CCO'),
  (302, 'MC02', 'MEIA CARCACA BOVINA FEMEA', 1, 'PECAS', 'CCO'),
  (303, 'MC03', 'MEIA CARCACA BUBALINA', 1, 'PECAS', 'CCO');

UPDATE korvo_ven.romaneio SET data_saida = DATE '2026-12-14' WHERE sequencial_romaneio = 1;
INSERT INTO korvo_ven.romaneio (sequencial_romaneio, numero_romaneio, data_romaneio, data_saida)
VALUES (2, 78, DATE '2026-12-10', DATE '2026-12-10');
INSERT INTO korvo_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, sequencial_romaneio, data_producao) VALUES
  (1, 900, DATE '2026-12-11'), (2, 900, DATE '2026-12-11'), (3, 901, DATE '2026-12-12');

INSERT INTO korvo_fin.representante (codigo_representante, razao_social) VALUES
  (61, 'GLOBAL MEAT AGENTS LTD');
INSERT INTO korvo_fin.cliente (codigo_cliente, razao_social, cidade, uf) VALUES
  (601, 'HONG KONG FOODS TRADING', 'HONG KONG', 'EX');
INSERT INTO korvo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, data_emissao, mercado) VALUES
  (2001, 9001, 1, 601, 61, DATE '2026-12-01', 'E'),
  (2002, 9001, 2, 601, 61, DATE '2026-12-02', 'E'),
  (2003, 9002, 1, 601, NULL, DATE '2026-12-05', 'E');
UPDATE korvo_ven.pedido SET data_emissao = DATE '2026-12-13', mercado = 'I' WHERE sequencial_pedido IN (1001, 1002);

INSERT INTO korvo_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo) VALUES
  (1, 'GO', 'GOIAS - REBANHO PROPRIO', 'P', 1),
  (2, 'MT', 'MATO GROSSO - TERCEIROS', 'P', NULL),
  (3, 'PA', 'PARA (INATIVA)', 'P', 0),
  (10, 'CN', 'CHINA', 'E', 1),
  (11, 'HK', 'HONG KONG', 'E', 1);

INSERT INTO korvo_ven.ordem_venda (id_ordem_venda, numero_referencia_frigorifico, numero_referencia_cliente, descricao, id_destino_abate) VALUES
  (51, 'SA-2026-051', 'HK-8812', 'TRASEIRO CONGELADO HONG KONG', 11),
  (52, 'SA-2026-052', 'CN-0031', 'DIANTEIRO CONGELADO CHINA', 10);

INSERT INTO korvo_pec.especie_gado (id_especie_gado, descricao) VALUES
  (1, 'BOVINO'), (2, 'BUBALINO');
INSERT INTO korvo_pec.idade (id_idade, descricao) VALUES
  (1, 'ATE 24 MESES'), (2, '24 A 36 MESES'), (3, 'ACIMA DE 36 MESES');
INSERT INTO korvo_pec.raca (id_raca, descricao) VALUES
  (1, 'NELORE'), (2, 'ANGUS'), (3, 'CRUZAMENTO INDUSTRIAL');
INSERT INTO korvo_pec.motivo_desclassificacao (sigla, descricao, ativo) VALUES
  ('HEM', 'HEMATOMA', 1), ('ABC', 'ABSCESSO', 1), ('CON', 'CONTUSAO', NULL), ('OLD', 'MOTIVO ANTIGO', 0);

INSERT INTO korvo_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) VALUES
  (11, 'ALMOXARIFADO CENTRAL', 1, 1),
  (12, 'CAMARA DE RECEPCAO', 1, 1),
  (13, 'DEPOSITO ANTIGO', 1, 0),
  (21, 'ALMOXARIFADO VESTRAGO', 2, 1);

INSERT INTO korvo_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade) VALUES
  (7001, 'FRIGORIFICO BOI DOURADO LTDA', 101),
  (7002, 'ABATEDOURO SANTA LUZIA S/A', 102);
INSERT INTO korvo_mat.ordem_compra (numero_ordem, ano_ordem_compra, numero_ordem_compra, data_emissao, aprovado, data_baixa, codigo_fornecedor) VALUES
  ('2026/0015', 2026, 15, DATE '2026-12-01', 'S', NULL, 7001),
  ('2026/0016', 2026, 16, DATE '2026-12-03', 'S', NULL, 7001),
  ('2026/0017', 2026, 17, DATE '2026-12-04', 'N', NULL, 7001),
  ('2026/0009', 2026, 9, DATE '2026-11-20', 'S', DATE '2026-11-30', 7001),
  ('2026/0018', 2026, 18, DATE '2026-12-05', 'S', NULL, 7002);
INSERT INTO korvo_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, atualiza_estoque_entrada) VALUES
  (1, 'COMPRA PARA INDUSTRIALIZACAO', 'S'), (2, 'SERVICOS', 'N');
INSERT INTO korvo_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, serie, sequencial_categoria_entrada, codigo_fornecedor, codigo_cliente, data_entrada, valor_total) VALUES
  (1, 4510, '1', 1, 7001, NULL, DATE '2026-12-10', 85400.00),
  (2, 4511, '2', 2, 7001, NULL, DATE '2026-12-11', 1200.00),
  (3, 3300, '1', 1, 7002, NULL, DATE '2026-12-12', 40250.50);

INSERT INTO korvo.config_korvo (calculo_faturamento, fluxo_entrada, versao_controle_estoque, tipo_documento_recepcao)
SELECT NULL, NULL, NULL, NULL FROM dual WHERE NOT EXISTS (SELECT 1 FROM korvo.config_korvo);
UPDATE korvo.config_korvo SET versao_controle_estoque = 1, tipo_documento_recepcao = 'N';

INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, serie, data_recepcao, tipo_recepcao,
  forma_entrada, numero_nota_entrada, hora_inicio, usuario_inicio, sequencial_transportadora, placa_veiculo, tipo_documento,
  codigo_almoxarifado, id_destino_recepcao_produto, id_destino_abate, ano_ordem_compra, numero_ordem_compra, impresso)
VALUES (korvo_ven.sq_recepcao_produto.NEXTVAL, 1, 101, '1', DATE '2026-12-10', 'R', 'B', 4510, TIMESTAMP '2026-12-10 07:40:00', 'KORVO',
  31, 'KGB1A23', 'N', 11, 41, 1, 2026, 15, 1);
INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, tipo_recepcao,
  forma_entrada, hora_inicio, usuario_inicio, tipo_documento, numero_romaneio, id_destino_abate, impresso)
VALUES (korvo_ven.sq_recepcao_produto.NEXTVAL, 1, 102, DATE '2026-12-12', 'R', 'L', TIMESTAMP '2026-12-12 08:05:00', 'KORVO',
  'R', 2, 2, 1);
INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, serie, data_recepcao, tipo_recepcao,
  forma_entrada, numero_nota_entrada, hora_inicio, usuario_inicio, tipo_documento, id_destino_abate, data_encerramento,
  usuario_encerramento, impresso)
VALUES (korvo_ven.sq_recepcao_produto.NEXTVAL, 1, 102, '1', DATE '2026-12-05', 'R', 'M', 3300, TIMESTAMP '2026-12-05 09:00:00', 'KORVO',
  'N', 1, TIMESTAMP '2026-12-06 17:10:00', 'KORVO', 1);
INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, tipo_recepcao,
  forma_entrada, hora_inicio, usuario_inicio, tipo_documento, numero_romaneio, id_destino_abate, impresso)
VALUES (korvo_ven.sq_recepcao_produto.NEXTVAL, 1, 104, DATE '2026-12-11', 'E', 'L', TIMESTAMP '2026-12-11 10:00:00', 'KORVO',
  'R', 900, 1, 0);

INSERT INTO korvo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, sif, data_abate, sequencia_abate,
  id_especie, sexo, id_idade, sequencial_produto, dia, banda, id_raca, motivo_desclassificacao, valor_ph, maturacao_sanitaria, origem)
SELECT korvo_pcp.sq_recepcao_item_rastreado.NEXTVAL, r.id_recepcao_produto, 4321, DATE '2026-12-09', s.seq, 1, 'M', 1, 301, 'D1', s.banda, 1,
       NULL, 5.8, 24, 'M'
  FROM korvo_ven.recepcao_produto r,
       (SELECT 1 seq, 1 banda FROM dual UNION ALL SELECT 1, 2 FROM dual UNION ALL SELECT 2, 1 FROM dual UNION ALL SELECT 2, 2 FROM dual) s
 WHERE r.id_entidade = 101 AND r.tipo_recepcao = 'R';
