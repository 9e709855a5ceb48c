-- One row per registration for its certificate: the participant as its first line gives them.
CREATE VIEW certificadoZeb AS
SELECT orcamento, MIN(cliente) AS cliente, MIN(cargo) AS cargo, MIN(congregacao) AS congregacao,
       MIN(data) AS data
FROM itens1
GROUP BY orcamento;
