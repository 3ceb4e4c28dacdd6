INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORÍFICO SERRA AZUL LTDA');
INSERT INTO korvo.config_korvo (calculo_faturamento, fluxo_entrada) VALUES ('METODO_A', 'NE');
