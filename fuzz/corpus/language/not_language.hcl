<?xml version="1.0" encoding="UTF-8" ?>
<LanguageSettings version="0.1"><LanguageFileName v="English.hcl"/></LanguageSettings>
