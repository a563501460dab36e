// Gives every layer library one translation unit, so a layer may start out header-only.
