package org.blastcave.game;

import org.libsdl.app.SDLActivity;

/**
 * SDL's activity as it is: it loads libSDL2.so and libmain.so, the game's native library, and
 * calls its SDL_main (the entry the desktop launcher calls too).
 */
public class BlastcaveActivity extends SDLActivity {
}
