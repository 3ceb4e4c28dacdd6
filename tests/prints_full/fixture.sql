-- The known state of the print tests: the companies, customers, load and parameters
-- that every print reads; the orders, their items, invoices and batches are added by
-- each test. Nothing else of the demo data stays in these tables.
DELETE FROM korvo_pcp.lote_entrada;
DELETE FROM korvo_ven.item_pedido_lote;
DELETE FROM korvo_ven.item_saida_produto;
DELETE FROM korvo_mat.nota_saida;
DELETE FROM korvo_ven.item_pedido;
DELETE FROM korvo_ven.pedido;
DELETE FROM korvo_ven.produto;
DELETE FROM korvo_ven.romaneio;
DELETE FROM korvo_ven.parametros;
DELETE FROM korvo_fin.cliente;
DELETE FROM korvo.config_korvo;
DELETE FROM korvo.clausula_in_rows;
DELETE FROM korvo_fis.empresa WHERE codigo_empresa IN (1, 2, 3, 6);

INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social, sif, cidade, uf, nome_fantasia, marca) VALUES
  (1, 'FRIGORIFICO TESTE LTDA', 1234, 'ANAPOLIS', 'GO', 'TESTE', 'MARCA TESTE'),
  (2, 'FRIGORIFICO DOIS S/A', 2222, 'RIO VERDE', 'GO', 'DOIS', 'MARCA DOIS'),
  (3, 'FRIGORIFICO TRES LTDA', 3333, 'JATAI', 'GO', 'TRES', 'MARCA TRES'),
  (6, 'FRIGORIFICO SEIS LTDA', 6666, 'CATALAO', 'GO', 'SEIS', 'MARCA SEIS');
INSERT INTO korvo_ven.parametros (codigo_empresa, imprime_dados_certificado, soma_frete_nota) VALUES
  (1, 1, 0), (2, 1, 0), (3, 1, 0), (6, 1, 0);
INSERT INTO korvo_fin.cliente (codigo_cliente, razao_social, cidade, uf) VALUES
  (501, 'CLIENTE UM LTDA', 'BRASILIA', 'DF'),
  (502, 'CLIENTE DOIS ME', 'GOIANIA', 'GO'),
  (503, 'CLIENTE TRES SA', 'BRASILIA', 'DF');
INSERT INTO korvo_ven.romaneio (sequencial_romaneio, numero_romaneio, data_romaneio, placa_veiculo, placa_carreta, numero_lacre, hora_lacre)
VALUES (1, 10, DATE '2026-03-05', 'ABC1D23', 'XYZ9K87', '778899', '08:15');
INSERT INTO korvo.config_korvo (calculo_faturamento) VALUES ('METODO_A');
