<?xml version="1.0" encoding="UTF-8" ?>
<Language version="0.2" name="Old"><STR0000 t="x"/></Language>
