-- The customer's street and number, which the note-grouped documents read.
USE korvo_fin;

ALTER TABLE cliente
  ADD COLUMN IF NOT EXISTS endereco VARCHAR2(100),
  ADD COLUMN IF NOT EXISTS numero   VARCHAR2(10);
