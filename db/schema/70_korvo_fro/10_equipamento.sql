-- The fleet: vehicles and other equipment, and the description the documents print
-- for a load's vehicle.
USE korvo_fro;

CREATE TABLE equipamento (
  codigo_equipamento NUMBER(10) PRIMARY KEY,
  descricao          VARCHAR2(200) NOT NULL
);

DELIMITER $$
-- The description of the equipment; NULL for an unknown code.
CREATE OR REPLACE FUNCTION descricao_equipamento(p_equipamento NUMBER) RETURN VARCHAR2 AS
  v VARCHAR2(200);
BEGIN
  SELECT MAX(descricao) INTO v FROM korvo_fro.equipamento WHERE codigo_equipamento = p_equipamento;
  RETURN v;
END;
$$
DELIMITER ;
