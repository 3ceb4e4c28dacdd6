-- Livestock tables of the traced items: slaughter destinations and origins, species, age
-- ranges, breeds and manual declassification reasons.
USE korvo_pec;

-- TIPO_DESTINO "P" for an origin of slaughtered animals (procedência); ATIVO empty counts
-- as active.
CREATE TABLE destino_abate (
  id_destino_abate NUMBER(10) PRIMARY KEY,
  sigla            VARCHAR2(10),
  descricao        VARCHAR2(100) NOT NULL,
  tipo_destino     VARCHAR2(1),
  ativo            NUMBER(1)
);

CREATE TABLE especie_gado (
  id_especie_gado NUMBER(10) PRIMARY KEY,
  descricao       VARCHAR2(60) NOT NULL
);

CREATE TABLE idade (
  id_idade  NUMBER(10) PRIMARY KEY,
  descricao VARCHAR2(60) NOT NULL
);

CREATE TABLE raca (
  id_raca   NUMBER(10) PRIMARY KEY,
  descricao VARCHAR2(60) NOT NULL
);

-- SIGLA is the code the items store; ATIVO 1 active, empty unknown.
CREATE TABLE motivo_desclassificacao (
  sigla     VARCHAR2(10) PRIMARY KEY,
  descricao VARCHAR2(100) NOT NULL,
  ativo     NUMBER(1)
);
