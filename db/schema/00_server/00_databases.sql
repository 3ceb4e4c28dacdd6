-- One database per host schema, made anew on every load.
DROP DATABASE IF EXISTS korvo;
DROP DATABASE IF EXISTS korvo_fis;
DROP DATABASE IF EXISTS korvo_ven;
DROP DATABASE IF EXISTS korvo_mat;
DROP DATABASE IF EXISTS korvo_pcp;
DROP DATABASE IF EXISTS korvo_fin;
DROP DATABASE IF EXISTS korvo_fro;
DROP DATABASE IF EXISTS korvo_pec;
CREATE DATABASE korvo;
CREATE DATABASE korvo_fis;
CREATE DATABASE korvo_ven;
CREATE DATABASE korvo_mat;
CREATE DATABASE korvo_pcp;
CREATE DATABASE korvo_fin;
CREATE DATABASE korvo_fro;
CREATE DATABASE korvo_pec;

-- The application login of the host and the role of its sessions (role names keep their case). The server listens on a Unix socket in a folder
-- only its owner can enter; the login has no password of its own.
CREATE USER IF NOT EXISTS 'korvo'@'localhost';
GRANT ALL PRIVILEGES ON *.* TO 'korvo'@'localhost';
CREATE ROLE IF NOT EXISTS KORVO_USER;
GRANT SELECT ON *.* TO KORVO_USER;
GRANT KORVO_USER TO 'korvo'@'localhost';
GRANT KORVO_USER TO 'root'@'localhost';
