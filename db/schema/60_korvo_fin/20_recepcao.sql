-- Clients as entities, and the sales agents of the orders.
USE korvo_fin;

ALTER TABLE cliente
  ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10);

CREATE TABLE representante (
  codigo_representante NUMBER(10) PRIMARY KEY,
  razao_social         VARCHAR2(100) NOT NULL
);
