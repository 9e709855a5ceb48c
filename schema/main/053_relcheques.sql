-- The issued cheques for their report: the amount also as a number, read without the cheque
-- form's parentheses, so panel and payroll amounts are summed alike.
CREATE VIEW relcheques AS
SELECT rowid AS linha, NCHEQUE, numero, VENCIMENTO, NOMECHEQUE, Valor,
       ptbr_num(CASE WHEN SUBSTR(Valor, 1, 1) = '(' AND SUBSTR(Valor, LENGTH(Valor), 1) = ')'
                     THEN SUBSTR(Valor, 2, LENGTH(Valor) - 2) ELSE Valor END) AS valornum,
       Extenso, recibo, usuario
FROM CHEQUE;
