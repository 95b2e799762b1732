#pragma once

// The toolkit's own dialogs (its file dialogs and message boxes), which are no forms of ours, kept on the
// monitors as the forms are. For the layer's own sources.

// Each shown dialog of the toolkit's made to lie wholly, frame included, on the work area it lies on most, at
// its size where that fits: for when the monitors have changed.
void FitToolkitDialogsOnWorkAreas();
