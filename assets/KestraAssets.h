// The client's compiled-in artwork.
#pragma once

// Registers the sprite and window-design resources (":/sprites/<id>.gif",
// ":/design/<name>.png", and their copies for high-density screens,
// ":/sprites/<id>@2x.png", ":/design/<name>@2x.png"). Call once, after the Qt
// application object exists and before the first picture is loaded.
void KestraInitAssets();
