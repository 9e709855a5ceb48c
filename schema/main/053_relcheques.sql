-- The issued cheques for their report: the amount also as a number, read without the cheque
-- form's parentheses, so panel and payroll amounts are summed alike.
CREATE VIEW relcheques AS
SELECT rowid AS linha, NCHEQUE, numero, VENCIMENTO, NOMECHEQUE, Valor,
       ptbr_num(REPLACE(REPLACE(Valor, '(', ''), ')', '')) AS valornum, Extenso, recibo, usuario
FROM CHEQUE;
