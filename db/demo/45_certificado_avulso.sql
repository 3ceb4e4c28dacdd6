-- The stand-alone certificate and guide of the demo: the products' billing and
-- certificate descriptions and one composition text.
UPDATE korvo_ven.produto SET descricao_faturamento = descricao;
UPDATE korvo_ven.produto SET descricao_certificado = 'CARNE BOVINA RESFRIADA - PICANHA (CERTIFICADO)' WHERE sequencial_produto = 12;
INSERT INTO korvo_ven.composicao_certificado (sequencial_produto, descricao)
VALUES (14, 'COSTELA BOVINA COM OSSO RESFRIADA, EMBALADA A VACUO');
