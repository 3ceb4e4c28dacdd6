-- Accounting inconsistencies of the online postings. The rows belong to the database
-- session that recorded them: each session sees, lists and deletes only its own.
USE korvo_fis;

CREATE TABLE inconsistencia_contabilizacao_rows (
  session_id     BIGINT DEFAULT CONNECTION_ID() NOT NULL,
  id_inconsistencia BIGINT AUTO_INCREMENT PRIMARY KEY,
  codigo_empresa NUMBER(4),
  data           DATE,
  chave          VARCHAR2(60),
  especie        VARCHAR2(30),
  documento      VARCHAR2(60),
  descricao_erro VARCHAR2(4000),
  lote_contabil  NUMBER(10),
  KEY (session_id)
);
CREATE VIEW inconsistencia_contabilizacao AS
  SELECT id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro, lote_contabil
  FROM inconsistencia_contabilizacao_rows WHERE session_id = CONNECTION_ID();

-- What a failed posting found, kept as the host's package keeps it in its memory: the
-- table does not take part in transactions, so the rows outlive the rollback of the
-- posting that failed.
CREATE TABLE inconsistencia_pendente_rows (
  session_id     BIGINT DEFAULT CONNECTION_ID() NOT NULL,
  sequencia      BIGINT AUTO_INCREMENT PRIMARY KEY,
  codigo_empresa NUMBER(4),
  data           DATE,
  chave          VARCHAR2(60),
  especie        VARCHAR2(30),
  documento      VARCHAR2(60),
  descricao_erro VARCHAR2(4000),
  lote_contabil  NUMBER(10),
  KEY (session_id)
) ENGINE=MyISAM;

DELIMITER $$

CREATE OR REPLACE PACKAGE pkg_inconsistencia_contabil AS
  -- Called by the postings for each inconsistency they find.
  PROCEDURE registra_inconsistencia(p_empresa NUMBER, p_data DATE, p_chave VARCHAR2, p_especie VARCHAR2,
                                    p_documento VARCHAR2, p_descricao VARCHAR2, p_lote NUMBER);
  -- Records the inconsistencies found by this session into the table.
  PROCEDURE grava_inconsistencia;
  -- Forgets the inconsistencies found by this session.
  PROCEDURE zera_inconsistencia;
END;
$$

CREATE OR REPLACE PACKAGE BODY pkg_inconsistencia_contabil AS
  PROCEDURE registra_inconsistencia(p_empresa NUMBER, p_data DATE, p_chave VARCHAR2, p_especie VARCHAR2,
                                    p_documento VARCHAR2, p_descricao VARCHAR2, p_lote NUMBER) AS
  BEGIN
    INSERT INTO korvo_fis.inconsistencia_pendente_rows
      (codigo_empresa, data, chave, especie, documento, descricao_erro, lote_contabil)
    VALUES (p_empresa, p_data, p_chave, p_especie, p_documento, p_descricao, p_lote);
  END;

  PROCEDURE grava_inconsistencia AS
  BEGIN
    INSERT INTO korvo_fis.inconsistencia_contabilizacao
      (codigo_empresa, data, chave, especie, documento, descricao_erro, lote_contabil)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro, lote_contabil
    FROM korvo_fis.inconsistencia_pendente_rows
    WHERE session_id = CONNECTION_ID()
    ORDER BY sequencia;
    DELETE FROM korvo_fis.inconsistencia_pendente_rows WHERE session_id = CONNECTION_ID();
  END;

  PROCEDURE zera_inconsistencia AS
  BEGIN
    DELETE FROM korvo_fis.inconsistencia_pendente_rows WHERE session_id = CONNECTION_ID();
  END;
END;
$$

DELIMITER ;
