-- The certificate reads the registration's first line in the order written: the row the desk loads, changes
-- and compares with what it shows. A value taken from every line apart (the least of each) could mix lines.
DROP VIEW certificadoZeb;
CREATE VIEW certificadoZeb AS
SELECT orcamento, cliente, cargo, congregacao, data
FROM itens1
WHERE orcamentoid = (SELECT MIN(p.orcamentoid) FROM itens1 p WHERE p.orcamento = itens1.orcamento);
