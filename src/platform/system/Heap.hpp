#pragma once

namespace platform {

// Gives every large block (256 KiB and more: frames, rasters, baked backdrops, which come and go with
// the screens) its own mapping, handed back to the system when it is freed. Left to itself, glibc
// serves large blocks from its heap once one has been freed and keeps what they leave resident, so
// the process's footprint would ratchet up screen after screen. Call once, before the first picture.
void keepLargeBlocksOutOfTheHeap();

} // namespace platform
