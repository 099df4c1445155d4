#pragma once

// The main window's favourites: the user's list, the editor and the actions behind the
// "... - Neu" captions, backup and restore.
void installFavouriteServices();
void releaseFavouriteServices();
