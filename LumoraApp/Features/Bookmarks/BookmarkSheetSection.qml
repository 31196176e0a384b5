import Lumora.Components

// The bookmark sheets' form section is the shared one.
LMFormSection {
}
