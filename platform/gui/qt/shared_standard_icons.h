#pragma once

// The toolkit's dialogs and message boxes ask the application's style for their icons (the tool buttons of
// a file dialog, the folders it lists, a message box's question mark) each time one is made, and the style
// makes each icon anew. The toolkit keeps the pictures it draws of an icon, under that icon, until its
// picture cache is full: every dialog opened grew the program by the pictures of its icons. With the style
// made here the application's style gives each icon out once, and a dialog opened again draws from the
// pictures kept of it. For the layer's own sources.

// Puts the application's style behind one that makes each of its standard icons once (for each reading
// direction); a style already so is left as it is. Nothing without a widget application.
void ShareStandardIcons();
