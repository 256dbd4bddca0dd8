// The client's compiled-in artwork.
#pragma once

// Registers the sprite and window-design resources (":/sprites/<id>.gif",
// ":/design/<name>.png"). Call once, after the Qt application object exists
// and before the first picture is loaded.
void KestraInitAssets();
