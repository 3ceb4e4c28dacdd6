-- What the certificates and guides read of a company: its inspection number (SIF), its
-- city and state, its trade name and the brand it prints.
USE korvo_fis;

ALTER TABLE empresa
  ADD COLUMN IF NOT EXISTS sif           NUMBER(6),
  ADD COLUMN IF NOT EXISTS cidade        VARCHAR2(60),
  ADD COLUMN IF NOT EXISTS uf            VARCHAR2(2),
  ADD COLUMN IF NOT EXISTS nome_fantasia VARCHAR2(60),
  ADD COLUMN IF NOT EXISTS marca         VARCHAR2(60),
  ADD COLUMN IF NOT EXISTS ramo_atividade VARCHAR2(60);

-- Whether the session's user may see the company: every existing company, in the
-- stand-in.
DELIMITER $$
CREATE FUNCTION IF NOT EXISTS korvo.permissao_empresa(p_empresa NUMBER) RETURN NUMBER AS
  v NUMBER;
BEGIN
  SELECT COUNT(*) INTO v FROM korvo_fis.empresa WHERE codigo_empresa = p_empresa;
  RETURN CASE WHEN v > 0 THEN 1 ELSE 0 END;
END;
$$
DELIMITER ;
