-- The stand-alone certificate and guide: the items the user types on the host's form,
-- rows of the own database session (each session sees, changes and deletes only its
-- own), and the certificate texts of the products that their descriptions come from.
USE korvo_ven;

ALTER TABLE produto
  ADD COLUMN descricao_certificado VARCHAR2(120),
  ADD COLUMN descricao_faturamento VARCHAR2(120);

-- The composition text a product's certificate shows, when it has one.
CREATE TABLE composicao_certificado (
  sequencial_produto NUMBER(10) PRIMARY KEY,
  descricao          VARCHAR2(200)
);

CREATE TABLE temp_certificado_avulsa_rows (
  session_id         BIGINT DEFAULT CONNECTION_ID() NOT NULL,
  sequencial_produto NUMBER(10) NOT NULL,
  peso               NUMBER(14,3),
  volume             NUMBER(12,2),
  natureza           VARCHAR2(30),
  PRIMARY KEY (session_id, sequencial_produto)
);
CREATE VIEW temp_certificado_avulsa AS
  SELECT sequencial_produto, peso, volume, natureza
    FROM temp_certificado_avulsa_rows WHERE session_id = CONNECTION_ID();
