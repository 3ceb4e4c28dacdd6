USE korvo;

-- One row whose columns are configuration values.
CREATE TABLE config_korvo (
  calculo_faturamento VARCHAR2(30),
  fluxo_entrada       VARCHAR2(10),
  versao_controle_estoque NUMBER(2),
  tipo_documento_recepcao VARCHAR2(10)
);

-- User rights of the forms: 1 forbids. A user without a row may do everything.
CREATE TABLE direito_usuario (
  usuario   VARCHAR2(60) PRIMARY KEY,
  no_insert NUMBER(1),
  no_update NUMBER(1),
  no_delete NUMBER(1)
);
