#pragma once
// "Prefabs/Tags": one label of the level page's tag row, a pill with a text.
void RegisterTagTemplate();
