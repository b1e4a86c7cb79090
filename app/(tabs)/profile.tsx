import { View } from 'react-native';

// Placeholder until the profile screen exists.
export default function ProfileScreen() {
  return <View style={{ flex: 1 }} />;
}
