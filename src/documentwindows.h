#pragma once

// The document windows of the application, registered with the frame's registry by extension.

class TChildRegistry;

// Registers the HACCP viewer for ".haccp" and ".txt" and the program editor for ".pms" and
// ".zsp".
void RegisterDocumentWindows(TChildRegistry& registry);
