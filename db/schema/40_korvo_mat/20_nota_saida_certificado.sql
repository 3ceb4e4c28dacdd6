-- What the certificates and guides grouped by outgoing invoice read of an invoice: its
-- number under the name NOTA_SAIDA, its customer, its load and the brand it carries.
USE korvo_mat;

ALTER TABLE nota_saida
  ADD COLUMN IF NOT EXISTS nota_saida          NUMBER(10) AS (numero_nota) VIRTUAL,
  ADD COLUMN IF NOT EXISTS codigo_cliente      NUMBER(10),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio NUMBER(10),
  ADD COLUMN IF NOT EXISTS marca               VARCHAR2(60);
