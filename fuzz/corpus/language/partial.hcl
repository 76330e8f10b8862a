<?xml version="1.0" encoding="UTF-8" ?>
<Language version="0.1" name="Test"><STR0000 t="Soubor"/><STR0001/><STR0002 t=""/><PRG0032 t="Uložit změny do "/><Nested><HAC0000 t="x"/></Nested></Language>
