-- The receipts of the e-Sfinge online batches take the court's package key and receipt code at
-- up to 2000 characters: a longer one than the 300 of before was refused on the server engine,
-- and the receipt of a batch the court had finished was lost. SQLite changes no column type in
-- place, so the table is rebuilt the same way on both engines.
ALTER TABLE TCEESFINGEONLINEENVIO RENAME TO TCEESFINGEONLINEENVIO_V2;

-- Receipts of the e-Sfinge online batches sent, numbered per company and month (COMPETENCIA is
-- the month's first day); STATUS 1 finished, 0 cancelled.
CREATE TABLE TCEESFINGEONLINEENVIO (
  CODIGOEMPRESA SMALLINT NOT NULL,
  COMPETENCIA DATE NOT NULL,
  SEQ INTEGER NOT NULL,
  DATAENVIO DATE,
  STATUS SMALLINT,
  CHAVEPACOTE VARCHAR(2000),
  CODIGOREGISTROINFORMACAO VARCHAR(2000),
  PRIMARY KEY (CODIGOEMPRESA, COMPETENCIA, SEQ),
  FOREIGN KEY (CODIGOEMPRESA) REFERENCES EMPRESA (CODIGOEMPRESA)
);

INSERT INTO TCEESFINGEONLINEENVIO (CODIGOEMPRESA, COMPETENCIA, SEQ, DATAENVIO, STATUS, CHAVEPACOTE,
                                   CODIGOREGISTROINFORMACAO)
  SELECT CODIGOEMPRESA, COMPETENCIA, SEQ, DATAENVIO, STATUS, CHAVEPACOTE, CODIGOREGISTROINFORMACAO
    FROM TCEESFINGEONLINEENVIO_V2;

DROP TABLE TCEESFINGEONLINEENVIO_V2;
