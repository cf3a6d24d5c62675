// Placeholder so the layer library has a translation unit until its first class lands.
namespace brevinkart_layer_placeholder {}
