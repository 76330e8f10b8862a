<?xml version="1.0" encoding="UTF-8" ?><Language version="0.1"
name="English"><STR0000 t="File" /><STR0001 t="New" /><STR0002 t="Open" /><STR0003
t="Close" /><STR0004 t="Save" /><STR0005 t="Save As" /><STR0006 t="Exit" /><STR0007
t="Settings" /><STR0008 t="Language" /><STR0009 t="Window" /><STR0010
t="Cascade" /><STR0011 t="Tile Horizontally" /><STR0012
t="Tile Vertically" /><STR0013 t="Minimize all" /><STR0014
t="Arrange all" /><STR0015 t="Help" /><STR0016 t="About.." /><STR0017
t="PIN" /><STR0018 t="Close all" /><STR0019 t="Input PIN" /><STR0020
t="Files" /><STR0021 t="Program files" /><STR0022 t="Haccp files" /><STR0023
t="All files" /><STR0024 t="Kavrin programs (*.pms)" /><STR0025
t="Solvek programs (*.zsp)" /><STR0026 t="Bakery programs" /><STR0027
t="" /><STR0028 t="" /><STR0029 t="" /><STR0030 t="" /><PRG0000 t="Steps" /><PRG0001
t="Brevasto" /><PRG0002 t="Categories" /><PRG0003 t="Name" /><PRG0004
t="Type" /><PRG0005 t="Program name" /><PRG0006 t="Favorite program" /><PRG0007
t="Step name" /><PRG0008 t="Mode" /><PRG0009 t="Humidity" /><PRG0010
t="Termination" /><PRG0011 t="Time" /><PRG0012 t="Core t." /><PRG0013
t="Oven t." /><PRG0014 t="Fan speed" /><PRG0015 t="Additional functions" /><PRG0016
t="Find" /><PRG0017 t="All" /><PRG0018 t="Category" /><PRG0019
t="Program" /><PRG0020 t="Rack timing" /><PRG0021 t="Find:" /><PRG0022
t="New category" /><PRG0023 t="New program" /><PRG0024 t="Delete" /><PRG0025
t="Rename" /><PRG0026 t="Move up" /><PRG0027 t="Move down" /><PRG0028
t="Tick" /><PRG0029 t="Category" /><PRG0030 t="Program" /><PRG0031
t="Rack timing" /><PRG0032 t="Save changes to " /><PRG0033 t="Input text" /><PRG0034
t="Delete" /><PRG0035 t="Rename" /><PRG0036 t="Add value" /><PRG0037
t="Time bar graph" /><PRG0038 t="Core temperature bar graph" /><PRG0039
t="Oven temparature bar graph" /><PRG0040 t="Humidity bar graph" /><PRG0041
t="Add step" /><PRG0042 t="Insert step" /><PRG0043 t="Delete step" /><PRG0044
t="Add pictogram" /><PRG0045 t="Delete pictogram" /><PRG0046
t="Change picture" /><PRG0047 t="Find program" /><PRG0048
t="Name already exists. Choose another name." /><PRG0049 t="Pictograms" /><PRG0050
t="Cut" /><PRG0051 t="Copy" /><PRG0052 t="Paste" /><PRG0053
t="Add pictogram …" /><PRG0054 t="Delete pictogram" /><PRG0055
t="Comment" /><PRG0056 t="" /><PRG0057 t="" /><PRG0058 t="" /><PRG0059
t="" /><HAC0000 t="Date" /><HAC0001 t="Time" /><HAC0002 t="Program" /><HAC0003
t="Time" /><HAC0004 t="Oven T." /><HAC0005 t="Core 1 T." /><HAC0006
t="Core 2 T." /><HAC0007 t="Info" /><HAC0008 t="Finished by program" /><HAC0009
t="Stopped by user" /><HAC0010 t="Stopped by error" /><HAC0011
t="Stopped" /><HAC0012 t="Program name:" /><HAC0013
t="Energy consumption:" /><HAC0014 t="Cooking time:" /><HAC0015
t="Cooking in Verdaro:" /><HAC0016 t="No end record" /><HAC0017
t="Impossible start date or time" /><HAC0018
t="Reports with an impossible start date or time: %1" /><HAC0019
t="Reports shown:" /><HAC0020 t="Total energy:" /><HAC0021
t="Total cooking time:" /><HAC0022 t="Set values" /><HAC0023
t="Door open" /><HAC0024 t="Probe error" /><HAC0025
t="The file cannot be read: %1" /><HAC0026
t="The file holds no HACCP reports." /><STR0031
t="This kind of file cannot be opened yet." /><STR0032
t="Software version:" /><STR0033 t="Open PDF for printing" />
<STR0034 t="Reopen" /><STR0035 t="Clear list" /><STR0036
t="The file %1 cannot be found. It has been removed from the list of recent files." /><HAC0027
t="Export PDF" /><HAC0028 t="Print" /><HAC0029 t="Print preview" /><HAC0030
t="Export CSV" /><HAC0031 t="PDF documents" /><HAC0032 t="CSV files" /><HAC0033
t="HACCP records" /><HAC0034 t="File:" /><HAC0035 t="Exported:" /><HAC0036 t="Reports:" /><HAC0037
t="%1 of %2" /><HAC0038 t="Page %1 of %2" /><HAC0039 t="Contents" /><HAC0040 t="Legend" /><HAC0041
t="continued" /><HAC0042 t="The file %1 cannot be written: %2" /><HAC0043 t="Hot air" /><HAC0044
t="Combi" /><HAC0045 t="Steam" /><HAC0046 t="Delta T" /><HAC0047 t="Flap" /><HAC0048
t="Half energy (E/2)" /><HAC0049 t="Period:" /></Language>
