-- What the convention prints about its registrations.

-- The number of registrations, for the total screen.
CREATE VIEW totaltorvesan AS SELECT COUNT(*) AS contardeficha FROM torvesan;

-- The receipts printed in two copies: each registration once per copy, the copy named in via.
CREATE VIEW torvesanvias AS
SELECT Sistema, Ficha, nome, VENCIMENTO, Descricao, Valor, extenso2005, pagotexto, pagamento2006,
       Descricao2006, Valor2006, Extenso2006, pagotexto2006, pagamento2007, Descricao2007,
       Valor2007, Extenso2007, pagotexto2007, MATpagamento2007, MATDescricao2007, MATValor2007,
       MATExtenso2007, MATpagotexto2007, pagamento2008, Descricao2008, Valor2008, Extenso2008,
       pagotexto2008, MATpagamento2008, MATDescricao2008, MATValor2008, MATExtenso2008,
       MATpagotexto2008, pagamento2009, Descricao2009, Valor2009, Extenso2009, pagotexto2009,
       MATpagamento2009, MATDescricao2009, MATValor2009, MATExtenso2009, MATpagotexto2009,
       pagamento2009C, Descricao2009C, Valor2009C, Extenso2009C, pagotexto2009C, pagamento2010,
       Descricao2010, Valor2010, Extenso2010, pagotexto2010, MATpagamento2010, MATDescricao2010,
       MATValor2010, MATExtenso2010, MATpagotexto2010,
       v.via
FROM torvesan, (SELECT '1ª VIA' AS via UNION ALL SELECT '2ª VIA' AS via) v;

-- The record sheet to fill by hand: one row whose every value is empty.
CREATE VIEW torvesanbranco AS
SELECT '' AS registro, '' AS Ficha, '' AS nome, '' AS Status, '' AS nascimento,
       '' AS cidadenascimento, '' AS ufnascimento, '' AS estadocivil, '' AS datacivil,
       '' AS ESPOSA, '' AS filiacao, '' AS filiacaomae, '' AS cic, '' AS rg, '' AS titulo,
       '' AS zona, '' AS secao, '' AS profissional, '' AS grau, '' AS filhos, '' AS poder,
       '' AS endereco, '' AS bairro, '' AS cidade, '' AS uf, '' AS cep, '' AS fone, '' AS caixa,
       '' AS zc, '' AS profissao, '' AS nomefirma, '' AS endfirma, '' AS salario, '' AS IGREJA,
       '' AS SETORNOME, '' AS rumel, '' AS torvesan, '' AS dataconversao, '' AS dia, '' AS mes,
       '' AS ano, '' AS es, '' AS onde, '' AS aprovado, '' AS consagrado, '' AS dataadmissao,
       '' AS validade, '' AS Funcao, '' AS indicado, '' AS apresentado, '' AS obs,
       '' AS endtorvcong, '' AS dddtorvcong, '' AS teltorvcong, '' AS bairrotorvcong,
       '' AS cidadetorvcong, '' AS estadotorvcong, '' AS ceptorvcong, '' AS matriztorv,
       '' AS matrizddd, '' AS matriztel, '' AS REGIAO, '' AS matrizbairro, '' AS matrizcidade,
       '' AS matrizestado, '' AS matrizcep, '' AS matrizpresidente, '' AS pastor,
       '' AS evangelista, '' AS solteiro, '' AS casado, '' AS viuvo, '' AS divorciado,
       '' AS brasileira, '' AS estrangeira, '' AS pria, '' AS sega, '' AS tera, '' AS bacharel,
       '' AS corresp, '' AS primaria, '' AS pri, '' AS seg, '' AS tecnico, '' AS superior,
       '' AS res, '' AS endcaixa;

-- The general statements read the registrations by a year's paid text, then by name: the first
-- page of 20,000 is read in that order without sorting them all.
CREATE INDEX torvesan_pago_nome ON torvesan (pagotexto, nome);
CREATE INDEX torvesan_pago2006_nome ON torvesan (pagotexto2006, nome);
CREATE INDEX torvesan_pago2007_nome ON torvesan (pagotexto2007, nome);
CREATE INDEX torvesan_pago2009_nome ON torvesan (pagotexto2009, nome);
