USE korvo;
DELIMITER $$

-- Session settings of the host's sessions; the stand-in keeps the server's formats.
CREATE OR REPLACE PROCEDURE set_nls_parameters AS
BEGIN
  SET @korvo_nls := 1;
END;
$$

CREATE OR REPLACE FUNCTION usuario_sessao RETURN VARCHAR2 AS
BEGIN
  RETURN UPPER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
END;
$$

CREATE OR REPLACE PACKAGE pkg_korvo AS
  PROCEDURE set_empresa(p_empresa NUMBER);
  FUNCTION get_empresa RETURN NUMBER;
  FUNCTION get_no_insert RETURN NUMBER;
  FUNCTION get_no_update RETURN NUMBER;
  FUNCTION get_no_delete RETURN NUMBER;
END;
$$

CREATE OR REPLACE PACKAGE BODY pkg_korvo AS
  v_empresa NUMBER := NULL;

  PROCEDURE set_empresa(p_empresa NUMBER) AS
  BEGIN
    v_empresa := p_empresa;
  END;

  FUNCTION get_empresa RETURN NUMBER AS
  BEGIN
    RETURN v_empresa;
  END;

  FUNCTION get_no_insert RETURN NUMBER AS
    v NUMBER;
  BEGIN
    SELECT MAX(no_insert) INTO v FROM korvo.direito_usuario WHERE usuario = korvo.usuario_sessao();
    RETURN v;
  END;

  FUNCTION get_no_update RETURN NUMBER AS
    v NUMBER;
  BEGIN
    SELECT MAX(no_update) INTO v FROM korvo.direito_usuario WHERE usuario = korvo.usuario_sessao();
    RETURN v;
  END;

  FUNCTION get_no_delete RETURN NUMBER AS
    v NUMBER;
  BEGIN
    SELECT MAX(no_delete) INTO v FROM korvo.direito_usuario WHERE usuario = korvo.usuario_sessao();
    RETURN v;
  END;
END;
$$

DELIMITER ;
