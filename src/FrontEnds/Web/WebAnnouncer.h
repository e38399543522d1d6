#pragma once
// Reads the narrator's lines out through the page's live region (#announcer),
// where a screen reader speaks them; the region keeps the last few lines.
namespace FrontEnds::Web {

// Starts keeping the narrator's lines.
void StartAnnouncing();
// Moves the lines said since the last call into the live region; once a frame.
void Announce();

} // namespace FrontEnds::Web
