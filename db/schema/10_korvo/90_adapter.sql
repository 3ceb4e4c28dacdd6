-- Functions that the statement adapter calls in place of Oracle built-ins that the
-- stand-in lacks.
USE korvo;
DELIMITER $$

-- TO_CHAR of a number: without a format the shortest text of the number (".5" for 0.5,
-- as Oracle writes it); with a format of 9, 0, "." and "," (and an optional FM prefix)
-- the digits padded to the format, with Oracle's leading position for the sign.
--
-- Without a format (the common case, run in joins and on every row of a report) the text
-- is one expression over the number at ten decimals: its trailing zeros and point cut,
-- "0." cut to ".", and the sign put back. It sets up a single variable, so a call costs
-- a fraction of the formatted path's, whose variables are set up on every call; the
-- formats are written by ora_to_char_num_format.
CREATE OR REPLACE FUNCTION ora_to_char_num(p_value VARCHAR2, p_format VARCHAR2) RETURN VARCHAR2
DETERMINISTIC
AS
  v_num DECIMAL(38,10);
BEGIN
  IF p_format IS NULL THEN
    v_num := CAST(p_value AS DECIMAL(38,10));
    RETURN CASE
             WHEN v_num IS NULL THEN NULL
             ELSE CASE WHEN v_num < 0 THEN '-' ELSE '' END ||
                  REGEXP_REPLACE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(ABS(v_num) AS CHAR))),
                                 '^0[.]', '.')
           END;
  END IF;
  RETURN ora_to_char_num_format(p_value, p_format);
END;
$$

-- TO_CHAR of a number with a format.
CREATE OR REPLACE FUNCTION ora_to_char_num_format(p_value VARCHAR2, p_format VARCHAR2) RETURN VARCHAR2
DETERMINISTIC
AS
  v_text   VARCHAR2(200);
  v_fmt    VARCHAR2(200);
  v_fm     NUMBER := 0;
  v_int    VARCHAR2(200);
  v_frac   VARCHAR2(200);
  v_fint   VARCHAR2(200);
  v_ffrac  VARCHAR2(200);
  v_num    DECIMAL(38,10);
  v_neg    NUMBER := 0;
  v_digits VARCHAR2(200);
  v_out    VARCHAR2(200) := '';
  v_i      NUMBER;
  v_j      NUMBER;
  v_c      VARCHAR2(1);
  v_first  NUMBER;
BEGIN
  IF p_value IS NULL THEN
    RETURN NULL;
  END IF;
  v_num := CAST(p_value AS DECIMAL(38,10));
  IF v_num < 0 THEN
    v_neg := 1;
    v_num := -v_num;
  END IF;
  v_fmt := UPPER(p_format);
  IF v_fmt LIKE 'FM%' THEN
    v_fm := 1;
    v_fmt := SUBSTR(v_fmt, 3);
  END IF;
  IF INSTR(v_fmt, '.') > 0 THEN
    v_fint := SUBSTR(v_fmt, 1, INSTR(v_fmt, '.') - 1);
    v_ffrac := SUBSTR(v_fmt, INSTR(v_fmt, '.') + 1);
  ELSE
    v_fint := v_fmt;
    v_ffrac := '';
  END IF;
  v_text := CAST(ROUND(v_num, LENGTH(v_ffrac)) AS CHAR);
  IF INSTR(v_text, '.') > 0 THEN
    v_int := SUBSTR(v_text, 1, INSTR(v_text, '.') - 1);
    v_frac := SUBSTR(v_text, INSTR(v_text, '.') + 1);
  ELSE
    v_int := v_text;
    v_frac := '';
  END IF;
  v_frac := RPAD(v_frac, LENGTH(v_ffrac), '0');
  v_digits := REPLACE(v_fint, ',', '');
  IF LENGTH(v_int) > LENGTH(v_digits) THEN
    -- Oracle fills the whole width with '#' when the number does not fit.
    RETURN RPAD('#', LENGTH(v_fmt) + 1, '#');
  END IF;
  -- Integer part: walk the format from the right.
  v_i := LENGTH(v_fint);
  v_j := LENGTH(v_int);
  v_first := LENGTH(v_fint) - LENGTH(v_fint) + 1;
  WHILE v_i >= 1 LOOP
    v_c := SUBSTR(v_fint, v_i, 1);
    IF v_c = ',' THEN
      IF v_j >= 1 THEN
        v_out := ',' || v_out;
      ELSE
        v_out := ' ' || v_out;
      END IF;
    ELSIF v_j >= 1 THEN
      v_out := SUBSTR(v_int, v_j, 1) || v_out;
      v_j := v_j - 1;
    ELSIF v_c = '0' OR INSTR(SUBSTR(v_fint, 1, v_i), '0') > 0 THEN
      v_out := '0' || v_out;
    ELSE
      v_out := ' ' || v_out;
    END IF;
    v_i := v_i - 1;
  END LOOP;
  IF LENGTH(v_ffrac) > 0 THEN
    v_out := v_out || '.' || v_frac;
  END IF;
  IF v_neg = 1 THEN
    v_out := '-' || LTRIM(v_out);
    v_out := LPAD(v_out, LENGTH(v_fmt) + 1);
  ELSE
    v_out := ' ' || v_out;
  END IF;
  IF v_fm = 1 THEN
    v_out := TRIM(v_out);
  END IF;
  RETURN v_out;
END;
$$

DELIMITER ;
