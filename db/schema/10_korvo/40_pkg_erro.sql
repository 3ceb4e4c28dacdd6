-- The user text of an error message. The stand-in knows the messages of its own server
-- (and the Oracle codes the host's messages may carry) and gives NULL for any other
-- message, which the error dialog then shows as it came.
USE korvo;
DELIMITER $$

CREATE OR REPLACE PACKAGE pkg_erro AS
  FUNCTION mensagem_erro(p_mensagem VARCHAR2) RETURN VARCHAR2;
END;
$$

CREATE OR REPLACE PACKAGE BODY pkg_erro AS
  FUNCTION mensagem_erro(p_mensagem VARCHAR2) RETURN VARCHAR2 AS
    v VARCHAR2(4000) := p_mensagem;
  BEGIN
    IF v IS NULL THEN
      RETURN NULL;
    END IF;
    -- A message raised on purpose by a host routine is already meant for the user.
    IF v LIKE 'ORA-20___: %' THEN
      RETURN SUBSTR(v, 12);
    END IF;
    IF v LIKE 'Duplicate entry %' OR v LIKE '%ORA-00001%' THEN
      RETURN 'Registro já cadastrado: já existe um registro com esta chave.';
    END IF;
    IF v LIKE 'Cannot delete or update a parent row%' OR v LIKE '%ORA-02292%' THEN
      RETURN 'O registro não pode ser excluído ou alterado: existem registros que dependem dele.';
    END IF;
    IF v LIKE 'Cannot add or update a child row%' OR v LIKE '%ORA-02291%' THEN
      RETURN 'O registro faz referência a um cadastro que não existe.';
    END IF;
    IF v LIKE 'Column % cannot be null' OR v LIKE 'Field % doesn''t have a default value' OR v LIKE '%ORA-01400%' THEN
      RETURN 'Um campo obrigatório não foi informado.';
    END IF;
    IF v LIKE 'Data too long for column%' OR v LIKE '%ORA-12899%' THEN
      RETURN 'Um valor informado é maior do que o campo permite.';
    END IF;
    IF v LIKE 'Out of range value%' OR v LIKE '%ORA-01438%' THEN
      RETURN 'Um valor numérico informado está fora dos limites do campo.';
    END IF;
    IF v LIKE 'Incorrect % value%' OR v LIKE 'Truncated incorrect%' OR v LIKE '%ORA-01722%' OR v LIKE '%ORA-01858%' THEN
      RETURN 'Um valor informado não é válido para o campo.';
    END IF;
    IF v LIKE 'Lock wait timeout exceeded%' OR v LIKE 'Deadlock found%' OR v LIKE '%ORA-00054%' OR v LIKE '%ORA-00060%' THEN
      RETURN 'O registro está sendo alterado por outro usuário. Tente novamente em alguns instantes.';
    END IF;
    IF v LIKE 'Lost connection%' OR v LIKE '%server has gone away%' OR v LIKE '%ORA-03113%' OR v LIKE '%ORA-03114%' THEN
      RETURN 'A conexão com o banco de dados foi perdida.';
    END IF;
    IF v LIKE '%command denied to user%' OR v LIKE 'Access denied%' OR v LIKE '%ORA-01031%' THEN
      RETURN 'O usuário não tem permissão para esta operação.';
    END IF;
    RETURN NULL;
  END;
END;
$$

DELIMITER ;
