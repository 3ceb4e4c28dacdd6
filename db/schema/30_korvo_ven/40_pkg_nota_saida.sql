-- The billing date of a company, as the documents with a billing date read it.
USE korvo_ven;

DELIMITER $$
CREATE OR REPLACE PACKAGE pkg_nota_saida AS
  FUNCTION data_faturamento(p_empresa NUMBER) RETURN DATE;
END;
$$

CREATE OR REPLACE PACKAGE BODY pkg_nota_saida AS
  -- NULL for a company without a billing date (or no company).
  FUNCTION data_faturamento(p_empresa NUMBER) RETURN DATE AS
    v DATE;
  BEGIN
    SELECT MAX(data_faturamento) INTO v FROM korvo_ven.parametros WHERE codigo_empresa = p_empresa;
    RETURN v;
  END;
END;
$$
DELIMITER ;
