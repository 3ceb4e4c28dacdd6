-- What the second-printer certificates and guides read of the demo load 1: addresses,
-- the vehicle and its departure, the invoices' customers and load, the products'
-- certificate descriptions, one product printed in two parts, and company 1's billing date.
UPDATE korvo_fis.empresa SET endereco = 'RODOVIA GO-060, KM 12', numero = 'S/N' WHERE codigo_empresa = 1;
UPDATE korvo_fin.cliente SET endereco = 'SIA TRECHO 3', numero = '410' WHERE codigo_cliente = 501;
UPDATE korvo_fin.cliente SET endereco = 'AVENIDA JOAO NAVES DE AVILA', numero = '1331' WHERE codigo_cliente = 502;

INSERT INTO korvo_fro.equipamento (codigo_equipamento, descricao) VALUES (31, 'CAMINHAO TRUCK BAU FRIGORIFICADO');
UPDATE korvo_ven.romaneio SET codigo_veiculo = 31, data_saida = TIMESTAMP '2026-12-14 17:30:00' WHERE sequencial_romaneio = 1;

UPDATE korvo_mat.nota_saida SET codigo_cliente = 501, sequencial_romaneio = 1, marca = 'SERRA AZUL' WHERE sequencial_nota_saida = 9001;
UPDATE korvo_mat.nota_saida SET codigo_cliente = 502, sequencial_romaneio = 1, marca = 'SERRA AZUL' WHERE sequencial_nota_saida = 9002;

UPDATE korvo_ven.produto
   SET descricao_faturamento = descricao, especie_volume = natureza_volume, sif = '1234';
UPDATE korvo_ven.produto SET descricao_certificado = 'CARNE BOVINA CONGELADA - ACEM DESOSSADO' WHERE sequencial_produto = 10;
INSERT INTO korvo_ven.composicao_certificado (sequencial_composicao, sequencial_produto, descricao, quantidade, percentual) VALUES
  (1, 14, 'COSTELA BOVINA RESFRIADA - PONTA', 1, 60),
  (2, 14, 'COSTELA BOVINA RESFRIADA - MINGA', 1, 40);

UPDATE korvo_ven.parametros SET data_faturamento = DATE '2026-12-15' WHERE codigo_empresa = 1;
