-- The ministers' address labels: the city and its state on one line.
CREATE VIEW etiquetaObreiros AS
SELECT Sistema, nome, endereco, bairro,
       COALESCE(cidade, '') || CASE WHEN COALESCE(uf, '') = '' THEN '' ELSE ' - ' || uf END AS cidadeuf,
       cep
FROM obreiros;
