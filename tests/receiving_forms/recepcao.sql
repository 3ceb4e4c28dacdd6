-- Known state of the receiving tests: the reference rows they look up and four receptions
-- of company 1 (1 open with two items, 2 open, 3 closed, 4 a transfer) and one of company 2.
DELETE FROM korvo_pcp.recepcao_item_rastreado;
DELETE FROM korvo_ven.recepcao_produto_log_erro;
DELETE FROM korvo_ven.recepcao_produto;
DELETE FROM korvo.direito_usuario;
DELETE FROM korvo.clausula_in_rows;
-- Companies 1 and 2 with the demo data's names (other tests read them too).
-- The companies of the demo only: other suites leave companies of their own on the shared server.
DELETE FROM korvo_fis.empresa WHERE codigo_empresa NOT IN (1, 2);
UPDATE korvo_fis.empresa SET razao_social = 'FRIGORÍFICO SERRA AZUL LTDA' WHERE codigo_empresa = 1;
UPDATE korvo_fis.empresa SET razao_social = 'FRIGORIFICO VESTRAGO S/A' WHERE codigo_empresa = 2;
INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social)
SELECT 1, 'FRIGORÍFICO SERRA AZUL LTDA' FROM dual WHERE NOT EXISTS (SELECT 1 FROM korvo_fis.empresa WHERE codigo_empresa = 1);
INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social)
SELECT 2, 'FRIGORIFICO VESTRAGO S/A' FROM dual WHERE NOT EXISTS (SELECT 1 FROM korvo_fis.empresa WHERE codigo_empresa = 2);
DELETE FROM korvo.config_korvo;
INSERT INTO korvo.config_korvo (versao_controle_estoque, tipo_documento_recepcao) VALUES (1, 'N');

DELETE FROM korvo_ven.tipo_entidade;
INSERT INTO korvo_ven.tipo_entidade VALUES (1, 1, 'FORNECEDOR'), (2, 2, 'CLIENTE'), (3, 3, 'PRODUTOR');
DELETE FROM korvo_ven.entidade;
INSERT INTO korvo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES
  (101, 7001, 'BOI DOURADO', 1), (102, 7002, 'SANTA LUZIA', 1), (103, 7003, 'RIO VERDE INATIVA', 0),
  (104, 7004, 'JOAO PRODUTOR', 1), (201, 8001, 'CERRADO TRANSPORTES', 1), (202, 8002, 'TRANSLOG INATIVA', 0);
DELETE FROM korvo_ven.relacionamento_entidade;
INSERT INTO korvo_ven.relacionamento_entidade VALUES (101, 1), (102, 1), (103, 1), (104, 3), (104, 1), (201, 2);
DELETE FROM korvo_ven.transportadora;
INSERT INTO korvo_ven.transportadora VALUES (31, 'CERRADO TRANSPORTES', 201), (32, 'TRANSLOG', 202);
DELETE FROM korvo_ven.destino_recepcao_produto;
INSERT INTO korvo_ven.destino_recepcao_produto VALUES (41, 1, 'DESOSSA', 1, NULL), (42, 2, 'CAMARA', 1, 5), (43, 3, 'GRAXARIA', 0, NULL);
DELETE FROM korvo_ven.consistencia_item_recepcao;
INSERT INTO korvo_ven.consistencia_item_recepcao VALUES (1, 900, DATE '2026-12-11');
DELETE FROM korvo_ven.romaneio WHERE sequencial_romaneio IN (2, 900, 901);
INSERT INTO korvo_ven.romaneio (sequencial_romaneio, numero_romaneio, data_romaneio, data_saida) VALUES (2, 78, DATE '2026-12-10', DATE '2026-12-10');
DELETE FROM korvo_ven.ordem_venda;
INSERT INTO korvo_ven.ordem_venda VALUES (51, 'SA-051', 'HK-8812', 'TRASEIRO HONG KONG', 11);
DELETE FROM korvo_ven.pedido WHERE sequencial_pedido BETWEEN 2000 AND 2999;
INSERT INTO korvo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, data_emissao, mercado) VALUES
  (2001, 9001, 1, NULL, DATE '2026-12-01', 'E'), (2002, 9001, 2, NULL, DATE '2026-12-02', 'E'),
  (2003, 9003, 2, NULL, DATE '2026-11-30', 'E');
DELETE FROM korvo_ven.produto WHERE sequencial_produto BETWEEN 300 AND 399;
INSERT INTO korvo_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao) VALUES
  (301, 'MC01', 'MEIA CARCACA MACHO', 'CCO'), (302, 'MC02', 'MEIA CARCACA FEMEA', 'CCO'), (399, 'XX99', 'OUTRO', 'OUT');

DELETE FROM korvo_pec.destino_abate;
INSERT INTO korvo_pec.destino_abate VALUES (1, 'GO', 'GOIAS', 'P', 1), (2, 'MT', 'MATO GROSSO', 'P', NULL), (3, 'PA', 'PARA INATIVA', 'P', 0),
  (11, 'HK', 'HONG KONG', 'E', 1);
DELETE FROM korvo_pec.especie_gado;
INSERT INTO korvo_pec.especie_gado VALUES (1, 'BOVINO'), (2, 'BUBALINO');
DELETE FROM korvo_pec.idade;
INSERT INTO korvo_pec.idade VALUES (1, 'ATE 24 MESES'), (2, '24 A 36 MESES');
DELETE FROM korvo_pec.raca;
INSERT INTO korvo_pec.raca VALUES (1, 'NELORE'), (2, 'ANGUS');
DELETE FROM korvo_pec.motivo_desclassificacao;
INSERT INTO korvo_pec.motivo_desclassificacao VALUES ('HEM', 'HEMATOMA', 1), ('CON', 'CONTUSAO', NULL), ('OLD', 'ANTIGO', 0);

DELETE FROM korvo_mat.almoxarifado;
INSERT INTO korvo_mat.almoxarifado VALUES (11, 'CENTRAL', 1, 1), (13, 'ANTIGO', 1, 0), (21, 'VESTRAGO', 2, 1);
DELETE FROM korvo_mat.fornecedor;
INSERT INTO korvo_mat.fornecedor VALUES (7001, 'BOI DOURADO', 101), (7002, 'SANTA LUZIA', 102);
DELETE FROM korvo_mat.ordem_compra;
INSERT INTO korvo_mat.ordem_compra (numero_ordem, ano_ordem_compra, numero_ordem_compra, data_emissao, aprovado, data_baixa, codigo_fornecedor) VALUES
  ('2026/0015', 2026, 15, DATE '2026-12-01', 'S', NULL, 7001), ('2026/0017', 2026, 17, DATE '2026-12-04', 'N', NULL, 7001),
  ('2026/0009', 2026, 9, DATE '2026-11-20', 'S', DATE '2026-11-30', 7001), ('2026/0018', 2026, 18, DATE '2026-12-05', 'S', NULL, 7002);
DELETE FROM korvo_mat.categoria_nota_entrada;
INSERT INTO korvo_mat.categoria_nota_entrada VALUES (1, 'COMPRA', 'S'), (2, 'SERVICOS', 'N');
DELETE FROM korvo_mat.nota_entrada;
INSERT INTO korvo_mat.nota_entrada VALUES (1, 4510, '7', 1, 7001, NULL, DATE '2026-12-10', 100), (2, 4511, '2', 2, 7001, NULL, DATE '2026-12-11', 1),
  (3, 3300, '1', 1, 7002, NULL, DATE '2026-12-12', 5);

INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, serie, data_recepcao, tipo_recepcao, forma_entrada,
  numero_nota_entrada, tipo_documento, id_destino_abate, impresso, hora_inicio, usuario_inicio) VALUES
  (1, 1, 101, '7', DATE '2026-12-10', 'R', 'B', 4510, 'N', 1, 1, TIMESTAMP '2026-12-10 07:40:00', 'KORVO');
INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, tipo_recepcao, forma_entrada,
  tipo_documento, numero_romaneio, id_destino_abate, impresso) VALUES
  (2, 1, 102, DATE '2026-12-12', 'R', 'P', 'R', 2, 2, 0);
INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, serie, data_recepcao, tipo_recepcao, forma_entrada,
  numero_nota_entrada, tipo_documento, id_destino_abate, data_encerramento, usuario_encerramento, impresso) VALUES
  (3, 1, 102, '1', DATE '2026-12-05', 'R', 'M', 3300, 'N', 1, TIMESTAMP '2026-12-06 17:10:00', 'KORVO', 1);
INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, tipo_recepcao, forma_entrada,
  tipo_documento, numero_romaneio, id_destino_abate, impresso) VALUES
  (4, 1, 104, DATE '2026-12-11', 'E', 'L', 'R', 900, 1, 0);
INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, tipo_recepcao, forma_entrada,
  tipo_documento, id_destino_abate, impresso) VALUES
  (5, 2, 101, DATE '2026-12-12', 'R', 'B', 'P', 1, 1);
INSERT INTO korvo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, sif, data_abate, sequencia_abate, id_especie,
  sexo, id_idade, sequencial_produto, dia, banda, id_raca, valor_ph, maturacao_sanitaria, origem) VALUES
  (1, 1, 4321, DATE '2026-12-09', 1, 1, 'M', 1, 301, 'D1', 1, 1, 5.8, 24, 'M'),
  (2, 1, 4321, DATE '2026-12-09', 1, 1, 'M', 1, 301, 'D1', 2, 1, 5.8, 24, 'I');
-- New receptions and items take keys above the fixture's.
ALTER SEQUENCE korvo_ven.sq_recepcao_produto RESTART WITH 1001;
ALTER SEQUENCE korvo_pcp.sq_recepcao_item_rastreado RESTART WITH 1001;
