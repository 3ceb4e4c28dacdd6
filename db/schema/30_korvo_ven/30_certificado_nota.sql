-- What the certificates and guides grouped by outgoing invoice read of products and
-- loads, the certificate composition of a product, and the billing date of a company.
USE korvo_ven;

-- DESCRICAO_CERTIFICADO is printed before DESCRICAO_FATURAMENTO; ESPECIE_VOLUME is the
-- kind of package; SIF the inspection number of the product's plant.
ALTER TABLE produto
  ADD COLUMN IF NOT EXISTS descricao_certificado VARCHAR2(120),
  ADD COLUMN IF NOT EXISTS descricao_faturamento VARCHAR2(120),
  ADD COLUMN IF NOT EXISTS especie_volume        VARCHAR2(30),
  ADD COLUMN IF NOT EXISTS sif                   VARCHAR2(10);

-- The vehicle of the load (KORVO_FRO) and the date and time it left.
ALTER TABLE romaneio
  ADD COLUMN IF NOT EXISTS codigo_veiculo NUMBER(10),
  ADD COLUMN IF NOT EXISTS data_saida     DATE;

-- A product printed in parts (COMPOSICAO_CERTIFICADO, one row per product so far): each
-- row one part with its own description, the number of parts per unit (QUANTIDADE) and
-- its share of the weight (PERCENTUAL); a product may have several parts. The columns
-- are invisible to statements that name none, which keep reading the product and its
-- description.
ALTER TABLE composicao_certificado
  ADD COLUMN IF NOT EXISTS sequencial_composicao NUMBER(10) INVISIBLE UNIQUE,
  ADD COLUMN IF NOT EXISTS quantidade            NUMBER(12,4) INVISIBLE,
  ADD COLUMN IF NOT EXISTS percentual            NUMBER(7,4) INVISIBLE,
  DROP PRIMARY KEY,
  ADD KEY (sequencial_produto);

-- The billing date of a company: the date its invoices are billed on.
ALTER TABLE parametros
  ADD COLUMN IF NOT EXISTS data_faturamento DATE;
