// Placeholder until this reader is written.
