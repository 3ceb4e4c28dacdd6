-- What the note-grouped certificates and guides read of a company besides its
-- inspection data: its street and number, and the origin establishment it prints.
USE korvo_fis;

ALTER TABLE empresa
  ADD COLUMN IF NOT EXISTS endereco               VARCHAR2(100),
  ADD COLUMN IF NOT EXISTS numero                 VARCHAR2(10),
  ADD COLUMN IF NOT EXISTS estabelecimento_origem VARCHAR2(100);
