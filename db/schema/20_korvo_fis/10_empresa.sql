USE korvo_fis;

CREATE TABLE empresa (
  codigo_empresa NUMBER(4) PRIMARY KEY,
  razao_social   VARCHAR2(100) NOT NULL,
  logotipo       LONGBLOB
);
