-- The known state of the second-printer tests, on top of the full-page prints' own
-- (companies 1, 2, 3 and 6, customers 501 to 503, load 1): the addresses, the load's
-- vehicle and departure, the billing dates and a company whose legal name is the plant
-- rule's. Orders, invoices, products and compositions are added by each test.
DELETE FROM korvo_ven.composicao_certificado;
DELETE FROM korvo_fro.equipamento;
DELETE FROM korvo_fis.empresa WHERE codigo_empresa = 4;

UPDATE korvo_fis.empresa SET endereco = 'RUA DO FRIGORIFICO', numero = '100' WHERE codigo_empresa = 1;
INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social, sif, cidade, uf, nome_fantasia, marca, endereco, numero)
VALUES (4, 'TOLVERSA', 4444, 'TOLVERSA', 'MT', 'TOLVERSA', 'MARCA QUATRO', 'AV. DA PLANTA', '4');
INSERT INTO korvo_ven.parametros (codigo_empresa, imprime_dados_certificado, soma_frete_nota) VALUES (4, 1, 0);
UPDATE korvo_ven.parametros SET data_faturamento = DATE '2031-07-19' WHERE codigo_empresa = 1;

UPDATE korvo_fin.cliente SET endereco = 'QUADRA 1', numero = '10' WHERE codigo_cliente = 501;
UPDATE korvo_fin.cliente SET endereco = 'AVENIDA 2', numero = '20' WHERE codigo_cliente = 502;

INSERT INTO korvo_fro.equipamento (codigo_equipamento, descricao) VALUES
  (7, 'CAMINHAO BAU FRIGORIFICADO'),
  (8, 'CARRETA FRIGORIFICADA DE TRES EIXOS COM EQUIPAMENTO DE FRIO A DIESEL E MONITORAMENTO DE TEMPERATURA POR SATELITE');
UPDATE korvo_ven.romaneio SET codigo_veiculo = 7, data_saida = TIMESTAMP '2026-03-05 14:07:00' WHERE sequencial_romaneio = 1;
