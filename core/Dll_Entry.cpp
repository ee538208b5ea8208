// Entry points of the add-in library ZunExl, as the editor's add-in loader calls them.
// (Registration and the class factory are added with the add-in connection.)
