-- Rows that belong to one database session: each session sees and deletes only its own.
USE korvo;

CREATE TABLE korvo_session_rows (
  session_id BIGINT DEFAULT CONNECTION_ID() NOT NULL,
  name       VARCHAR2(200) NOT NULL,
  c_value    VARCHAR2(4000),
  n_value    NUMBER,
  KEY (session_id)
);
CREATE VIEW korvo_session AS
  SELECT name, c_value, n_value FROM korvo_session_rows WHERE session_id = CONNECTION_ID();

-- The IN-list: key CHAVE plus one of NUMERO, DATA or CARACTER.
CREATE TABLE clausula_in_rows (
  session_id BIGINT DEFAULT CONNECTION_ID() NOT NULL,
  chave      NUMBER NOT NULL,
  numero     NUMBER(20,6),
  data       DATE,
  caracter   VARCHAR2(4000),
  KEY (session_id, chave)
);
CREATE VIEW clausula_in AS
  SELECT chave, numero, data, caracter FROM clausula_in_rows WHERE session_id = CONNECTION_ID();
